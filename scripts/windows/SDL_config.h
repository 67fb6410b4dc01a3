/* SDL2's build configuration as a Windows build with MinGW-w64 would have
 * it, written here for scripts/check-windows: Debian's SDL2 headers carry
 * only their Linux configuration. Only what SDL's public headers read. */
#ifndef VORBLY_WINDOWS_SDL_CONFIG_H
#define VORBLY_WINDOWS_SDL_CONFIG_H

#include "SDL_platform.h"

#define SIZEOF_VOIDP 8
#define HAVE_LIBC 1
#define HAVE_STDARG_H 1
#define HAVE_STDDEF_H 1
#define HAVE_STDINT_H 1
#define HAVE_STDIO_H 1
#define HAVE_STDLIB_H 1
#define HAVE_STRING_H 1
#define HAVE_MATH_H 1
#define HAVE_FLOAT_H 1
#define HAVE_LIMITS_H 1
#define HAVE_CTYPE_H 1
#define HAVE_MALLOC 1

#endif
