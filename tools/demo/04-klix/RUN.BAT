@echo off
cls
echo This screen is captured by KLIX, through a real Alt+S key press.
echo.
KLIX
echo ready> READY.TXT
KEYWAIT 1
SCRDUMP
