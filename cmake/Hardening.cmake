# The hardening that Debian builds its packages with, for every program and library here:
# format checks (in the warnings), stack protector, fortified C library calls where the code is
# optimised, read-only relocations resolved at start-up (relro, bindnow), and position-independent
# executables (the compiler's default on Debian).
add_compile_options(-fstack-protector-strong
                    "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
if(WIN32)
  # PE programs have no relro; MinGW's stack protector and fortified calls need libssp at the
  # link, and the linker marks the program for address-space randomisation (64-bit, relocatable)
  # and a non-executable stack and heap. libgcc, libstdc++ and winpthread are linked in, so the
  # .exe needs only the DLLs every Windows has.
  add_link_options(-fstack-protector-strong -static "LINKER:--dynamicbase" "LINKER:--nxcompat"
                   "LINKER:--high-entropy-va")
else()
  add_link_options("LINKER:-z,relro" "LINKER:-z,now")
endif()
