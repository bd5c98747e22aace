# The hardening that Debian builds its packages with, for every program and library here:
# format checks (in the warnings), stack protector, fortified C library calls where the code is
# optimised, read-only relocations resolved at start-up (relro, bindnow), and position-independent
# executables (the compiler's default on Debian).
add_compile_options(-fstack-protector-strong
                    "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
add_link_options("LINKER:-z,relro" "LINKER:-z,now")
