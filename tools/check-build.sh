#!/bin/sh
# Says in one line what is missing when the build cannot run on this
# machine, instead of a failure deep inside it.
missing=""
for tool in g++ make cmake ld objcopy; do
  command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
# The C++ headers of the 16-bit build come with g++'s 32-bit support.
echo '#include <cstdint>' |
  g++ -m16 -march=i386 -std=c++20 -ffreestanding -x c++ -fsyntax-only - >/dev/null 2>&1 ||
  missing="$missing g++-multilib"
[ -f /usr/include/gtest/gtest.h ] || missing="$missing googletest"
# The unit tests run the resident assembly in Unicorn's x86 emulator.
[ -f /usr/include/unicorn/unicorn.h ] || missing="$missing libunicorn-dev"
command -v pkg-config >/dev/null 2>&1 || missing="$missing pkg-config"
[ -z "$missing" ] && exit 0
echo "The build needs:$missing. Install them with: make deps (runs tools/install-deps.sh)" >&2
exit 1
