[playlist]
File1=/1
File3=/3
File4=/4
NumberOfEntries=3

