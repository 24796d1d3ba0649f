@echo off
KLIX > NUL
DRAWWAIT 12
