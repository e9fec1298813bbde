[PLAYLIST]
File1=D:\MUSIC\Song One.Mp3
NumberOfEntries=1
