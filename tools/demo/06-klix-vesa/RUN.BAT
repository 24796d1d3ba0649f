@echo off
KLIX > NUL
SWATCHES
