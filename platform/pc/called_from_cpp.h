/* What compiled code (g++ -m16) expects of an assembly routine it calls:
   EBX, ESI, EDI and EBP as they were, and a 32-bit return (retl).  A
   routine that changes ES saves it too, inside these. */
#pragma once
#include "asm_offsets.h"

#define SAVE_CALLER_REGISTERS pushl %ebx; pushl %esi; pushl %edi; pushl %ebp
#define RETURN_TO_CPP popl %ebp; popl %edi; popl %esi; popl %ebx; retl
/* For a routine that changes only the low halves of BX, SI, DI and BP: the
   caller's upper halves stay as they are, so 16-bit saves keep its
   registers in half the bytes. */
#define SAVE_LOW_HALVES pushw %bx; pushw %si; pushw %di; pushw %bp
#define RETURN_FROM_LOW_HALVES popw %bp; popw %di; popw %si; popw %bx; retl

/* The routines and data between the assembly and the C++ have C names
   (extern "C" in their C++ declarations): the assembly names them as the
   C++ does, whatever their namespace or argument types.

   How a routine between the assembly and the C++ passes its arguments and
   its result, as the assembly takes them: each argument's width in bytes,
   one digit each in order (0: none), and the result's (0: none, 9: a
   structure, through a hidden pointer in EAX ahead of the arguments).
   Under -mregparm=3 the first three arguments travel in EAX, EDX and ECX,
   the rest on the stack in 4-byte slots above the return address.  The
   generated header has the same figures from the C++ declaration
   (tools/asm_offsets.cpp): a declaration changed without its assembly
   stops the build here. */
        .macro  cpp_signature name, arguments, result, declaredArguments, declaredResult
        .if     (\arguments != \declaredArguments) || (\result != \declaredResult)
        .error  "\name: its C++ declaration passes other arguments or another result than this assembly takes"
        .endif
        .endm
#define CPP_SIGNATURE(name, arguments, result) \
        cpp_signature name, arguments, result, ARGUMENTS_##name, RESULT_##name
