[playlist]
file1=/a.mp3
Title1=A
file2=
NumberOfEntries=2
File3=/x
