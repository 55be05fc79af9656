// The sanitizers' default options of every program of the build type
// Sanitize; ASAN_OPTIONS and UBSAN_OPTIONS in the environment still override
// single options.
extern "C" const char *__asan_default_options()
{
  return "detect_leaks=0:abort_on_error=0:halt_on_error=1";
}

extern "C" const char *__ubsan_default_options()
{
  return "print_stacktrace=1:halt_on_error=1:suppressions=" TRAMBEL_UBSAN_SUPPRESSIONS;
}
