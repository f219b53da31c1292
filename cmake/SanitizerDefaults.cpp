// The options every program built with the sanitizers starts with; ASAN_OPTIONS adds to them.
//
// GCC 12's sanitizers follow each thread's dynamic TLS blocks through __tls_get_addr and take a block's
// extent from a header that glibc no longer writes. A block that happens to start 16 bytes past a page
// boundary then gets a wild range, and the leak check at exit crashes while scanning it; where blocks
// land depends on the environment, so the crash comes and goes. Not following them loses nothing:
// the libraries loaded at run time (the GL driver) hold no allocations of ours in their thread-locals.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
