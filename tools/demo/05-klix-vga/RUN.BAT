@echo off
KLIX > NUL
CHART
