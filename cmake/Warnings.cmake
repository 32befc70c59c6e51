# Every target of ours calls hm_target_defaults. Warnings are errors in the developer and CI
# builds; the player's release build (HM_WARNINGS_AS_ERRORS=OFF) only warns, so that a newer
# compiler's new warning cannot keep anyone from playing.
function(hm_target_defaults target)
  if(HM_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic
    -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Wunused
    # -Wnull-dereference is left out: GCC 12 reports it inside nlohmann::json after inlining.
    -Woverloaded-virtual -Wconversion -Wsign-conversion
    -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wduplicated-cond -Wlogical-op -Wuseless-cast)
  endif()
  if(EMSCRIPTEN)
    # size_t is 32 bits in the browser build: the 64-bit file offsets narrowed to it are
    # bounded by the windows they index, which the desktop build's checks already hold to.
    target_compile_options(${target} PRIVATE -Wno-shorten-64-to-32)
  endif()
  if(NOT EMSCRIPTEN AND NOT HM_SANITIZE AND NOT HM_FUZZ)
    # The player's release build, which the Debian package ships, is hardened as Debian's own
    # packages are (dpkg-buildflags): checked string and memory functions, stack protection
    # and a read-only relocation table bound at start-up.
    target_compile_definitions(${target} PRIVATE $<$<CONFIG:Release>:_FORTIFY_SOURCE=2>)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-fstack-protector-strong>)
    target_link_options(${target} PRIVATE $<$<CONFIG:Release>:LINKER:-z,relro,-z,now>)
  endif()
  if(HM_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(HM_FUZZ)
    # Coverage for the fuzzer's guidance in every library, not only in the fuzz programs.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
      -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# Collects the sources of a folder tree; new files are seen at the next build.
function(hm_glob_sources out)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARGN})
  set(${out} ${files} PARENT_SCOPE)
endfunction()
