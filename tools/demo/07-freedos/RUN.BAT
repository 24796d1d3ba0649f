@echo off
cls
ZOLT box 2 8 10 72 15 1
ZOLT say@ 4 12 "ZOLT and KLIX on FreeDOS, a real DOS kernel" 14 1
set RUNS=041
ZOLT inc RUNS
ZOLT say@ 6 12 "FreeCOM's master environment: RUNS=%RUNS%" 15 1
ZOLT say@ 8 12 "KLIX captures this screen while DOS reads a key" 11 1
ZOLT say@ 12 1 ""
KLIX > NUL
SIGNAL READY.TXT
ZOLT ask "Press Alt+S, then Y or N: " yn
KLIX /U > NUL
