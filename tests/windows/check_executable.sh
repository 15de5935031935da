#!/bin/sh
# hotel.exe is a 32-bit console program that needs no DLL but Windows' own:
# usage: check_executable.sh hotel.exe objdump
set -eu
exe=$1
objdump=$2

kind=$(file -b "$exe")
case $kind in
  "PE32 executable (console) Intel 80386"*) ;;
  *) echo "FAIL: $exe is: $kind"; exit 1 ;;
esac

foreign=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' |
  grep -viE '^(kernel32|user32|msvcrt|advapi32)\.dll$' || true)
if [ -n "$foreign" ]; then
  echo "FAIL: $exe needs DLLs that Windows does not have:"
  echo "$foreign"
  exit 1
fi
echo "ok: $kind"
