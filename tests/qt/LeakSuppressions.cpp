// fontconfig keeps a cache it never frees; Qt's font database loads it.
// Under LeakSanitizer these leaks are the library's, not the program's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
