@echo off
ZOLT cls 7 1
ZOLT box 6 20 16 60 14 1
ZOLT say@ 7 30 "Morning menu" 15 1
ZOLT say@ 9 24 "1  Read the mail" 7 1
ZOLT say@ 10 24 "2  Back up the letters"
ZOLT say@ 11 24 "3  Leave to DOS"
ZOLT ask@ 14 24 "Your choice (1-3)? " 123 14 1 < KEYS.TXT
if errorlevel 3 goto leave
if errorlevel 2 goto backup
ZOLT say@ 18 20 "Choice 1: reading the mail" 10 1
goto end
:backup
ZOLT say@ 18 20 "Choice 2: the batch file branched to :backup" 10 1
goto end
:leave
ZOLT say@ 18 20 "Choice 3: leaving to DOS" 10 1
:end
SCRDUMP
