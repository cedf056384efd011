/* The few libffi declarations GObject compiles against. Nothing of the game calls a closure
   through GObject's generic marshaller, the only user of libffi: calls abort. */
#ifndef CUPID_FFI_STUB_H
#define CUPID_FFI_STUB_H
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Declares the small part of the libffi interface that ffi.c implements: type descriptors, a call
   description and the call and closure functions. A caller fills an ffi_cif through ffi_prep_cif,
   which reports FFI_OK, and that is as far as the flow goes, since ffi_call and the closure setup
   functions abort. */
typedef enum { FFI_OK = 0, FFI_BAD_TYPEDEF, FFI_BAD_ABI } ffi_status;
typedef enum { FFI_DEFAULT_ABI = 0 } ffi_abi;

typedef struct _ffi_type {
  size_t size;
  unsigned short alignment;
  unsigned short type;
  struct _ffi_type** elements;
} ffi_type;

typedef struct {
  ffi_abi abi;
  unsigned nargs;
  ffi_type** arg_types;
  ffi_type* rtype;
  /* ffi_prep_cif leaves bytes and flags unwritten, so their values mean nothing after it returns. */
  unsigned bytes;
  unsigned flags;
} ffi_cif;

typedef unsigned long ffi_arg;
typedef signed long ffi_sarg;

typedef struct {
  void* trampoline;
  ffi_cif* cif;
  void (*fun)(ffi_cif*, void*, void**, void*);
  void* user_data;
} ffi_closure;

extern ffi_type ffi_type_void, ffi_type_uint8, ffi_type_sint8, ffi_type_uint16, ffi_type_sint16,
    ffi_type_uint32, ffi_type_sint32, ffi_type_uint64, ffi_type_sint64, ffi_type_float,
    ffi_type_double, ffi_type_pointer, ffi_type_longdouble;
#define ffi_type_uchar ffi_type_uint8
#define ffi_type_schar ffi_type_sint8
#define ffi_type_ushort ffi_type_uint16
#define ffi_type_sshort ffi_type_sint16
#define ffi_type_uint ffi_type_uint32
#define ffi_type_sint ffi_type_sint32
/* Long maps to the 32-bit descriptors, which fits a target with 4-byte longs; with 8-byte longs
   the described size would be half the real one. */
#define ffi_type_ulong ffi_type_uint32
#define ffi_type_slong ffi_type_sint32

ffi_status ffi_prep_cif(ffi_cif* cif, ffi_abi abi, unsigned nargs, ffi_type* rtype, ffi_type** atypes);
void ffi_call(ffi_cif* cif, void (*fn)(void), void* rvalue, void** avalue);
void* ffi_closure_alloc(size_t size, void** code);
void ffi_closure_free(void* closure);
ffi_status ffi_prep_closure_loc(ffi_closure* closure, ffi_cif* cif,
                                void (*fun)(ffi_cif*, void*, void**, void*), void* user_data,
                                void* codeloc);

/* These must match the kind numbers given to ffi_type_void and ffi_type_pointer in ffi.c. */
#define FFI_TYPE_VOID 0
#define FFI_TYPE_POINTER 14

#ifdef __cplusplus
}
#endif
#endif
