@echo off
ZOLT cls 7 1
ZOLT box 6 24 14 56 14 1
ZOLT say@ 7 32 "Morning menu" 15 1
ZOLT menu 9 30 "Read the mail|Back up the letters|Leave to DOS" 15 1 < KEYS.TXT
if errorlevel 3 goto leave
if errorlevel 2 goto backup
ZOLT say@ 17 24 "Item 1: reading the mail" 10 1
goto end
:backup
ZOLT say@ 17 24 "Item 2: the batch file branched to :backup" 10 1
goto end
:leave
ZOLT say@ 17 24 "Item 3: leaving to DOS" 10 1
:end
SCRDUMP
