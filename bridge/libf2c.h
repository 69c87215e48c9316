// The one way into libf2c for C++ code: the library's types, and prototypes of
// the entry points we call, checked against the distribution's libf2c.so
// (32-bit integer, ftnlen and flag).
#ifndef WDORNIK_BRIDGE_LIBF2C_H
#define WDORNIK_BRIDGE_LIBF2C_H

#include <f2c.h>

#include <stdio.h>

// f2c.h defines these as function-like macros, which would rewrite std::min,
// std::abs and friends anywhere after this point.
#undef abs
#undef dabs
#undef min
#undef max
#undef dmin
#undef dmax
#undef bit_test
#undef bit_clear
#undef bit_set

extern "C" {

// Character operations.
void s_copy(char *a, char *b, ftnlen la, ftnlen lb);
void s_cat(char *lp, char *rpp[], ftnint rnp[], ftnint *np, ftnlen ll);
integer s_cmp(char *a0, char *b0, ftnlen la, ftnlen lb);
integer i_indx(char *a, char *b, ftnlen la, ftnlen lb);

// Internal files.
integer s_wsfi(icilist *a);
integer e_wsfi(void);
integer s_rsfi(icilist *a);
integer e_rsfi(void);

// Sequential formatted external files.
integer s_wsfe(cilist *a);
integer e_wsfe(void);
integer s_rsfe(cilist *a);
integer e_rsfe(void);

// One item of a formatted statement.
integer do_fio(ftnint *number, char *ptr, ftnlen len);

// Connections.
integer f_open(olist *a);
integer f_clos(cllist *a);
integer f_inqu(inlist *a);

// The library's error report for a statement without an error branch, and
// the terminating call it ends with. Both are exported and reached through
// the PLT, so the program may supply its own.
void f__fatal(int n, const char *s);
void sig_die(const char *s, int kill);

// The parts of libf2c's process-wide state that the bridge reads.
#ifdef _WIN32
}  // extern "C"
// The Windows build compiles the library from its source, whose private
// header gives the unit record as the library itself was compiled (without
// the inode fields that other systems have) and declares the state.
#include <f2c_units.h>
using f2c_unit = unit;
extern "C" {
extern char *f__fmtbuf;  // the current statement's format, if any
extern char *F_err[];    // the library's messages for numbers 100 and up
#else
// The distribution's shared library publishes these symbols but no header
// for them; the unit record mirrors the library's own layout (its table of
// 100 units is 6400 bytes).
struct f2c_unit {
    FILE *ufd;
    char *ufnm;
    long uinode;
    int udev;
    int url;
    flag useek, ufmt, urw, ublnk, uend, uwrt, uscrtch;
};

extern f2c_unit f__units[];
extern f2c_unit *f__curunit;  // null during internal I/O
extern char *f__fmtbuf;       // the current statement's format, if any
extern flag f__reading, f__sequential, f__formatted, f__external;
extern char *F_err[];  // the library's messages for numbers 100 and up

#endif

}  // extern "C"

#endif
