@echo off
ZOLTANSI cls 7 4
ZOLTANSI box 6 20 16 60 3 4
ZOLTANSI say@ 7 30 "Morning menu" 7 4
ZOLTANSI say@ 9 24 "1  Read the mail" 7 4
ZOLTANSI say@ 10 24 "2  Back up the letters"
ZOLTANSI say@ 11 24 "3  Leave to DOS"
ZOLTANSI ask@ 14 24 "Your choice (1-3)? " 123 3 4 < KEYS.TXT
if errorlevel 3 goto leave
if errorlevel 2 goto backup
ZOLTANSI say@ 18 20 "Choice 1: reading the mail" 2 4
goto end
:backup
ZOLTANSI say@ 18 20 "Choice 2: the batch file branched to :backup" 2 4
goto end
:leave
ZOLTANSI say@ 18 20 "Choice 3: leaving to DOS" 2 4
:end
SCRDUMP
