/* See ffi.h: the types exist so that GObject links; calling through them is an error. */
#include "ffi.h"

#include <stdio.h>
#include <stdlib.h>

/* Defines the type descriptors as real data and lets call descriptions be prepared, so setup code
   links and runs, while making a call or a closure prints the entry point's name to stderr and
   aborts. The macro uses one number for both size and alignment, and leaves elements NULL. */
#define FFI_SCALAR(name, kind, bytes) ffi_type name = {bytes, bytes, kind, NULL}
FFI_SCALAR(ffi_type_void, 0, 1);
FFI_SCALAR(ffi_type_uint8, 5, 1);
FFI_SCALAR(ffi_type_sint8, 6, 1);
FFI_SCALAR(ffi_type_uint16, 7, 2);
FFI_SCALAR(ffi_type_sint16, 8, 2);
FFI_SCALAR(ffi_type_uint32, 9, 4);
FFI_SCALAR(ffi_type_sint32, 10, 4);
FFI_SCALAR(ffi_type_uint64, 11, 8);
FFI_SCALAR(ffi_type_sint64, 12, 8);
FFI_SCALAR(ffi_type_float, 2, 4);
FFI_SCALAR(ffi_type_double, 3, 8);
FFI_SCALAR(ffi_type_longdouble, 4, 16);
/* Pointers are 4 bytes here, and 14 must stay equal to FFI_TYPE_POINTER in ffi.h. */
FFI_SCALAR(ffi_type_pointer, 14, 4);

static void unsupported(const char* what) {
  fprintf(stderr, "libffi is not available in the browser build (%s)\n", what);
  abort();
}

ffi_status ffi_prep_cif(ffi_cif* cif, ffi_abi abi, unsigned nargs, ffi_type* rtype, ffi_type** atypes) {
  /* Only the pointer to atypes is stored, so the caller's array must outlive cif. */
  cif->abi = abi;
  cif->nargs = nargs;
  cif->arg_types = atypes;
  cif->rtype = rtype;
  return FFI_OK;
}

void ffi_call(ffi_cif* cif, void (*fn)(void), void* rvalue, void** avalue) { unsupported("ffi_call"); }

void* ffi_closure_alloc(size_t size, void** code) {
  unsupported("ffi_closure_alloc");
  return NULL;
}

/* Allocation aborts before returning, so there is never a closure to release. */
void ffi_closure_free(void* closure) {}

ffi_status ffi_prep_closure_loc(ffi_closure* closure, ffi_cif* cif,
                                void (*fun)(ffi_cif*, void*, void**, void*), void* user_data,
                                void* codeloc) {
  unsupported("ffi_prep_closure_loc");
  return FFI_BAD_ABI;
}
