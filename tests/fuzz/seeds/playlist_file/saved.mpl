[playlist]
File1=/music/a.mp3
File2=/music/b c.mp3
NumberOfEntries=2
