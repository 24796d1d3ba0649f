/* What compiled code (g++ -m16) expects of an assembly routine it calls:
   EBX, ESI, EDI and EBP as they were, and a 32-bit return (retl).  A
   routine that changes ES saves it too, inside these. */
#define SAVE_CALLER_REGISTERS pushl %ebx; pushl %esi; pushl %edi; pushl %ebp
#define RETURN_TO_CPP popl %ebp; popl %edi; popl %esi; popl %ebx; retl
