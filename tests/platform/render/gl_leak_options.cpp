// Leak checking off for this binary only (see CMakeLists.txt); other sanitizers stay on.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
