# ZOLT and KLIX: the DOS programs (g++ -m16, flat .COM images) and the host
# build (CMake, GoogleTest, the simulated PC).

BUILD    := build
DOSOUT   := $(BUILD)/dos
HOSTOUT  := $(BUILD)/host
PYTHON   := /usr/bin/python3

DOSCXX   := g++
# -mregparm=3: the first three arguments travel in EAX, EDX, ECX instead of
# as 32-bit pushes, which saves about 850 bytes in each ZOLT build.  Every
# object of a program must agree: each assembly routine between the two
# states the arguments it takes (CPP_SIGNATURE, platform/pc/called_from_cpp.h),
# which the build checks against its C++ declaration; the start-up and
# interrupt entry code is entered from DOS, never from C++.
# -malign-data=abi: arrays keep their own alignment instead of 32 bytes.
DOSFLAGS := -m16 -march=i386 -Os -std=c++20 -ffreestanding -fno-exceptions \
            -fno-rtti -nostdlib -fno-pic -fno-asynchronous-unwind-tables \
            -fno-stack-protector -fno-threadsafe-statics -fno-builtin \
            -fno-jump-tables -ffunction-sections -fdata-sections \
            -fomit-frame-pointer -mpreferred-stack-boundary=2 -mregparm=3 \
            -malign-data=abi \
            -Wall -Wextra -I.
# A program may bring its own linker script (LDSCRIPT, set per target).
LDSCRIPT := platform/pc/com.ld
DOSLD     = ld -m elf_i386 --gc-sections --no-warn-rwx-segments -T $(LDSCRIPT)
# ld collects unused sections only when it writes ELF: link to ELF, then copy
# the loadable bytes out as the flat .COM image.
define doslink
	@mkdir -p $(@D)
	@echo "LD  $(@F)"
	$(Q)$(DOSLD) -o $(@:.COM=.elf) $^
	$(Q)objcopy -O binary $(@:.COM=.elf) $@
endef

RUNTIME    := $(wildcard platform/*.cpp platform/pc/*.cpp platform/pc/popup/*.cpp) platform/pc/start.S
ZOLT_COMMON := $(wildcard zolt/core/*.cpp zolt/screen/*.cpp zolt/system/*.cpp)
ZOLT_BIOS  := $(ZOLT_COMMON) $(wildcard zolt/screen/bios/*.cpp)
ZOLT_ANSI  := $(ZOLT_COMMON) $(wildcard zolt/screen/ansi/*.cpp)
# The DOS build has some of the kit in 16-bit assembly, for its size and
# speed in KLIX's resident part: pcxkit/pc/NAME.S stands in for
# pcxkit/NAME.cpp, which the host build keeps.
PCXKIT_ASM := $(wildcard pcxkit/pc/*.S)
PCXKIT     := $(filter-out $(patsubst pcxkit/pc/%.S,pcxkit/%.cpp,$(PCXKIT_ASM)),$(wildcard pcxkit/*.cpp)) $(PCXKIT_ASM)
# Test helpers that link the PCX kit as well as the runtime.
KIT_HELPERS := PCXSHOT DRAWWAIT VESAREAD BANKWALK HOLDTIME
# The same for KLIX's resident part: klix/resident/pc/NAME.S stands in for
# klix/resident/NAME.cpp.
KLIX_RESIDENT_ASM := $(wildcard klix/resident/pc/*.S)
KLIX_RESIDENT := $(filter-out $(patsubst klix/resident/pc/%.S,klix/resident/%.cpp,$(KLIX_RESIDENT_ASM)),\
                   $(wildcard klix/resident/*.cpp)) klix/resident/handlers.S $(KLIX_RESIDENT_ASM)
KLIX_SRC   := $(wildcard klix/*.cpp klix/pictures/*.cpp) $(KLIX_RESIDENT) $(PCXKIT)

# One short line per step (CXX file, LD program); make V=1 shows the commands.
Q = $(if $(filter 1,$(V)),,@)

dosobj = $(patsubst %,$(DOSOUT)/obj/%.o,$(1))
zoltobj = $(patsubst %,$(DOSOUT)/zobj/%.o,$(1))

PROGRAMS := $(DOSOUT)/ZOLT.COM $(DOSOUT)/ZOLTANSI.COM $(DOSOUT)/KLIX.COM
HELPERS  := $(patsubst tests/dos/helpers/%.cpp,$(DOSOUT)/helpers/%.COM,\
              $(wildcard tests/dos/helpers/*.cpp))

# Programs that draw the demo's screens (tools/demo.py).
DEMO_PROGRAMS := $(patsubst tools/demo/programs/%.cpp,$(DOSOUT)/demo/%.COM,\
              $(wildcard tools/demo/programs/*.cpp))

# Keep the helpers' objects, which make would otherwise delete as intermediate.
.SECONDARY:

.PHONY: all dos host host-tools test unit e2e demo bench fuzz deps dist buildcheck clean resident-image FORCE

all: dos host resident-image

dos: $(PROGRAMS) $(HELPERS) $(DEMO_PROGRAMS)

# ZOLT is linked with link-time optimisation over its own code and the
# runtime together (measured: 1,240 bytes less in each build): the small
# DOS and BIOS wrappers then go inline where their registers are known.
# Its objects are built apart (zobj), so that KLIX and the helpers keep the
# runtime as ever.
$(DOSOUT)/ZOLT.COM: $(call zoltobj,$(RUNTIME) $(ZOLT_BIOS))
	$(zoltlink)

$(DOSOUT)/ZOLTANSI.COM: $(call zoltobj,$(RUNTIME) $(ZOLT_ANSI))
	$(zoltlink)

# A list of objects noted in a file that changes only with the list: an
# assembly file that comes to stand in for a C++ one, or goes, relinks the
# program even when no object is newer than it.
define objectlist
	@mkdir -p $(@D)
	@echo '$(1)' | cmp -s - $@ || echo '$(1)' > $@
endef
FORCE:

# KLIX keeps its resident part first in the image (klix/klix.ld).
KLIX_OBJ := $(call dosobj,$(RUNTIME) $(KLIX_SRC))
$(DOSOUT)/KLIX.objects: FORCE
	$(call objectlist,$(KLIX_OBJ))
$(DOSOUT)/KLIX.COM: LDSCRIPT := klix/klix.ld
$(DOSOUT)/KLIX.COM: $(KLIX_OBJ) klix/klix.ld $(DOSOUT)/KLIX.objects
	@mkdir -p $(@D)
	@echo "LD  $(@F)"
	$(Q)$(DOSLD) -Map=$(@:.COM=.map) -o $(@:.COM=.elf) $(filter %.o,$^)
	$(Q)objcopy -O binary $(@:.COM=.elf) $@

$(DOSOUT)/helpers/%.COM: $(call dosobj,$(RUNTIME)) $(DOSOUT)/obj/tests/dos/helpers/%.cpp.o
	$(doslink)

$(DOSOUT)/demo/%.COM: $(call dosobj,$(RUNTIME)) $(DOSOUT)/obj/tools/demo/programs/%.cpp.o
	$(doslink)

$(patsubst %,$(DOSOUT)/helpers/%.COM,$(KIT_HELPERS)): $(call dosobj,$(PCXKIT))

# ZOLT's own code runs once per call and waits on the clock: it is built
# for the fewest bytes, which the size limit of both builds needs: -Oz, and
# without the passes that grow 16-bit code here (measured: 108 bytes less
# in each build); the runtime keeps -Os for KLIX and the helpers.  Under
# the link-time optimisation (ZOLT's runtime too) constant propagation
# across calls pays, and the 486's tuning picks shorter forms within the
# 386's instructions; small functions stay calls (measured: 68 bytes less).
ZOLT_SIZE_FLAGS := -Oz -fno-expensive-optimizations -fno-tree-loop-im -fno-caller-saves \
                   -fno-gcse -fno-tree-slsr -mtune=i486 -fno-inline-small-functions
# KLIX and the PCX kit: plain -Oz (measured: 96 bytes less resident; the
# kit's time goes into the assembly encoder, not into compiled loops).
$(DOSOUT)/obj/klix/%.cpp.o: DOSFLAGS += -Oz
$(DOSOUT)/obj/pcxkit/%.cpp.o: DOSFLAGS += -Oz

# The start-up code is assembly, outside the link-time optimisation; the
# symbols it and the interrupt entries reach are kept by the linker plugin
# (or marked used where only an asm statement names them).
ZOLT_LTO_FLAGS = $(DOSFLAGS) $(ZOLT_SIZE_FLAGS) -flto
define zoltlink
	@mkdir -p $(@D)
	@echo "LD  $(@F) (link-time optimised)"
	$(Q)$(DOSCXX) $(ZOLT_LTO_FLAGS) -no-pie -Wl,-m,elf_i386 -Wl,--gc-sections \
	    -Wl,--no-warn-rwx-segments -Wl,--build-id=none -Wl,-T,platform/pc/com.ld \
	    -o $(@:.COM=.elf) $^
	$(Q)objcopy -O binary $(@:.COM=.elf) $@
endef

$(DOSOUT)/zobj/%.cpp.o: %.cpp Makefile | buildcheck
	@mkdir -p $(@D)
	@echo "CXX $< (for ZOLT)"
	$(Q)$(DOSCXX) $(ZOLT_LTO_FLAGS) -MMD -MP -c $< -o $@

# Objects depend on this file too: a change of flags (of the calling
# convention above all) must rebuild every object, never mix old and new.
$(DOSOUT)/obj/%.cpp.o: %.cpp Makefile | buildcheck
	@mkdir -p $(@D)
	@echo "CXX $<"
	$(Q)$(DOSCXX) $(DOSFLAGS) -MMD -MP -c $< -o $@

# The figures the assembly reads (structure offsets, constants, each
# routine's arguments) come from the C++ that owns them: tools/asm_offsets.cpp
# is compiled to assembly with the program's own flags, and its marked
# lines ("->NAME value") become the #defines of one generated header.
# Every routine whose signature it gives is annotated in some .S file.
ASM_OFFSETS := $(DOSOUT)/gen/asm_offsets.h
ASM_SOURCES := $(wildcard pcxkit/pc/*.S klix/resident/*.S klix/resident/pc/*.S platform/pc/*.S)
$(ASM_OFFSETS): tools/asm_offsets.cpp $(ASM_SOURCES) Makefile | buildcheck
	@mkdir -p $(@D)
	@echo "GEN $(@F)"
	$(Q)$(DOSCXX) $(DOSFLAGS) -MMD -MP -MT $@ -MF $(@:.h=.d) -S $< -o $(@:.h=.s)
	$(Q){ echo "/* Generated from tools/asm_offsets.cpp: do not edit. */"; \
	  sed -n -e 's/^[[:space:]]*\.ascii[[:space:]]*"->\([A-Za-z0-9_]*\) \([0-9]*\)"$$/#define \1 \2/p' \
	         -e 's/^[[:space:]]*\.ascii[[:space:]]*"->\([A-Za-z0-9_]*\) \(-[0-9]*\)"$$/#define \1 (\2)/p' $(@:.h=.s); } > $@.tmp
	$(Q)for name in $$(sed -n 's/^#define ARGUMENTS_\([A-Za-z0-9_]*\) .*/\1/p' $@.tmp); do \
	  grep -q "CPP_SIGNATURE($$name," $(ASM_SOURCES) || \
	    { echo "$$name: no CPP_SIGNATURE in the assembly states its arguments"; rm $@.tmp; exit 1; }; done
	$(Q)mv $@.tmp $@

$(DOSOUT)/obj/%.S.o: %.S Makefile $(ASM_OFFSETS) | buildcheck
	@mkdir -p $(@D)
	@echo "AS  $<"
	$(Q)$(DOSCXX) $(DOSFLAGS) -I$(DOSOUT)/gen -MMD -MP -c $< -o $@

$(DOSOUT)/zobj/%.S.o: %.S Makefile $(ASM_OFFSETS) | buildcheck
	@mkdir -p $(@D)
	@echo "AS  $< (for ZOLT)"
	$(Q)$(DOSCXX) $(DOSFLAGS) -I$(DOSOUT)/gen -MMD -MP -c $< -o $@

-include $(shell find $(DOSOUT)/obj $(DOSOUT)/zobj $(DOSOUT)/gen -name '*.d' 2>/dev/null)

# The resident assembly as the host checker runs it (tests/unit/asm): the
# DOS build's own objects of pcxkit/pc, klix/resident/handlers.S and
# klix/resident/pc, the checker's stand-ins, and the compiled C++ the
# capture calls (the resident C++ that remains, the kit's tables and mode
# rows, the text picture of /P and the pop-up's platform code), linked flat
# from 100h; with its symbols and its disassembly, from which the checker
# knows every routine and every conditional jump.  klix/resident/popup.cpp
# is the host's own pop-up (handlers.S has the DOS build's).
CHECKER     := $(DOSOUT)/checker
CHECKER_CPP := $(filter-out klix/resident/popup.cpp,$(filter %.cpp,$(KLIX_RESIDENT))) \
                 $(wildcard platform/pc/popup/*.cpp) klix/pictures/text_picture.cpp \
                 $(filter pcxkit/display_types.cpp pcxkit/capture_modes.cpp pcxkit/text_picture.cpp,$(PCXKIT))
CHECKER_OBJ := $(call dosobj,$(PCXKIT_ASM) klix/resident/handlers.S $(KLIX_RESIDENT_ASM) \
                 tests/unit/asm/stand_ins.S $(CHECKER_CPP))
resident-image: $(CHECKER)/resident.bin
$(CHECKER)/objects: FORCE
	$(call objectlist,$(CHECKER_OBJ))
$(CHECKER)/resident.bin: $(CHECKER_OBJ) tests/unit/asm/image.ld $(CHECKER)/objects
	@mkdir -p $(@D)
	@echo "LD  $(@F)"
	$(Q)ld -m elf_i386 --no-warn-rwx-segments -T tests/unit/asm/image.ld -o $(@D)/resident.elf $(CHECKER_OBJ)
	$(Q)objcopy -O binary $(@D)/resident.elf $@
	$(Q)nm --defined-only $(@D)/resident.elf > $(@D)/resident.syms
	$(Q)objdump -d -m i8086 --no-show-raw-insn $(@D)/resident.elf > $(@D)/resident.dis

host: | buildcheck
	@echo "CMAKE $(HOSTOUT)"
	$(Q)cmake -S . -B $(HOSTOUT) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	$(Q)cmake --build $(HOSTOUT) -j$$(nproc) -- --no-print-directory $(if $(filter 1,$(V)),,-s)

# The host programs the Python tests compare the DOS programs with: the
# host encoder's picture of the helpers' pattern, the host VESA mode
# reader's screens, the kit's sample pictures for the real PCX readers.
HOST_TOOLS := pattern_shot vesa_read pcx_samples
host-tools: | buildcheck
	@echo "CMAKE $(HOST_TOOLS)"
	$(Q)cmake -S . -B $(HOSTOUT) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	$(Q)cmake --build $(HOSTOUT) -j$$(nproc) --target $(HOST_TOOLS) -- --no-print-directory $(if $(filter 1,$(V)),,-s)

# Stops at once, in one line, when a tool or header of the build is missing.
buildcheck:
	@sh tools/check-build.sh

deps:
	sh tools/install-deps.sh

unit: host resident-image
	ctest --test-dir $(HOSTOUT) --output-on-failure -j$$(nproc)

# E2E_JOBS: DOSBox and QEMU runs at once (make test E2E_JOBS=6 on a shared machine).
E2E_JOBS ?= $(shell nproc)
e2e: dos host-tools
	$(PYTHON) -m pytest -q -rs -n $(E2E_JOBS) tests/dos

test: deps
	$(MAKE) all
	$(MAKE) unit
	$(MAKE) e2e
	$(PYTHON) -m pytest -q tests/tools tests/pcx
	sh tools/fuzz.sh 15

demo: deps
	$(MAKE) dos dist
	$(PYTHON) tools/demo.py

# The release: a FreeDOS package and a 1.44 MB floppy image in build/dist.
dist: $(PROGRAMS)
	$(PYTHON) tools/dist.py

bench: deps
	$(MAKE) all
	$(PYTHON) tools/bench.py

fuzz: deps
	$(MAKE) host
	sh tools/fuzz.sh 300

clean:
	rm -rf $(BUILD)
