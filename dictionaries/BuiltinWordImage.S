// The built-in word table's image (BuiltinWordImage.h), written at build time
// by tools/builtin_word_table, assembled into the program as read-only data:
// its bytes lie in the program file as they are, so nothing is compiled,
// copied or relocated for them. The build defines SULIP_BUILTIN_WORD_IMAGE
// as the image's path in quotes and rebuilds this object when the image
// changes (dictionaries/CMakeLists.txt).
//
// The C++ side sees the two labels below as extern "C" arrays: the image's
// first byte and the byte after its last. 32-bit Windows prefixes C names
// with an underscore, which the compiler states as __USER_LABEL_PREFIX__.

#define SULIP_JOIN2(a, b) a##b
#define SULIP_JOIN(a, b) SULIP_JOIN2(a, b)
#define SULIP_C_NAME(name) SULIP_JOIN(__USER_LABEL_PREFIX__, name)

#if defined(__ELF__)
        .section .rodata
#elif defined(_WIN32)
        .section .rdata,"dr"
#else
#error "the built-in word table's image is assembled for ELF or PE only"
#endif

        // The places and the key order are read in place as 32-bit numbers.
        .balign 16
        .globl SULIP_C_NAME(sulip_builtin_word_image)
SULIP_C_NAME(sulip_builtin_word_image):
        .incbin SULIP_BUILTIN_WORD_IMAGE
        .globl SULIP_C_NAME(sulip_builtin_word_image_end)
SULIP_C_NAME(sulip_builtin_word_image_end):

#if defined(__ELF__)
        // The image is data: the program's stack need not be executable.
        .section .note.GNU-stack,"",@progbits
#endif
