// The sanitizers' settings for every program of a sanitized build (the `sanitize` preset, the fuzz
// targets): linked into each executable there, and never into a normal build. The runtimes ask for these
// functions at start.
//
// The one leak suppression: fontconfig keeps its configuration, caches and pattern tables until the
// process ends (FcFini would free them, but SDL_ttf and the font lookup may still use them from another
// thread at exit). Those are one-time allocations of the system's font library, not the game's.
extern "C" {

const char* __asan_default_options() {
    return "detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order="
           "1";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

}  // extern "C"
