# The fuzz case over the kept inputs, as a normal test; the libFuzzer target
# itself is built by VT_BUILD_FUZZ (tests/fuzz/CMakeLists.txt) or run.sh.
vt_add_test_folder(fuzz titler_plugin)
