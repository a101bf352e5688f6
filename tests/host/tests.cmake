# Tests of the host services: memory, files, strings, frames and mapping.
vt_add_test_folder(host vt_host)
