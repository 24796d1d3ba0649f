@echo off
cls
ZOLT
ZOLT skipline
ZOLT reptchar ═ 60 14 1
ZOLT say "  Text at the cursor, in the colours it started with"
ZOLT say@ 8 10 "say@ puts text at row 8, column 10" 15 4
ZOLT skipline 2
ZOLT SCRIPT.ZLT
ZOLT say@ 24 50 "say@ 24 50: row 24, column 50"
SCRDUMP
