// fontconfig keeps a cache it never frees; Qt's font database loads it. On
// an X display Qt also talks to the session bus, whose library keeps what it
// read from it. Under LeakSanitizer these leaks are the libraries', not the
// program's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
