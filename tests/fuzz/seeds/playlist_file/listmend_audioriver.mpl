[PLAYLIST]
File1=D:\x.mp3
File2=D:\y.mp3
NumberOfEntries=2
