/* The arithmetic of 64-bit Windows as libf2c's own check program (arithchk)
 * describes it: IEEE doubles in little-endian order, 32-bit long, 64-bit
 * pointers. The check program is run under Wine by the tests and its
 * answer compared with this file. */
#define IEEE_8087
#define Arith_Kind_ASL 1
#define Double_Align
#define X64_bit_pointers
#define LONG_LONG_POINTERS
#define QNaN0 0x0
#define QNaN1 0xfff80000
