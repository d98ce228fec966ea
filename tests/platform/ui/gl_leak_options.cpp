// Read by LeakSanitizer when the tests are built with it; unused otherwise. The system GL
// driver's allocations at teardown are not ours to fix.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
