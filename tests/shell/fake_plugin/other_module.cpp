// A module that handles no file type, for the discovery tests.
extern "C" __attribute__((visibility("default"))) int OTHERENTRY() { return 1; }
