# A cross build takes header-only libraries from the build machine. CLI11 is the
# same text for every target, but its folder (/usr/include) also holds the build
# machine's C library headers, which must stay out of a cross build: so only CLI11's
# own folder is copied into the build tree and used from there.
find_path(TARVONEL_HOST_CLI11_DIR CLI/CLI.hpp PATHS /usr/include /usr/local/include
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TARVONEL_HOST_CLI11_DIR)
  message(FATAL_ERROR "CLI11 headers not found (Debian: apt-get install libcli11-dev)")
endif()
file(COPY ${TARVONEL_HOST_CLI11_DIR}/CLI DESTINATION ${CMAKE_BINARY_DIR}/host-headers)
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/host-headers)

# Asio, the same way: only its own header and folder.
find_path(TARVONEL_HOST_ASIO_DIR asio.hpp PATHS /usr/include /usr/local/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TARVONEL_HOST_ASIO_DIR)
  message(FATAL_ERROR "Asio headers not found (Debian: apt-get install libasio-dev)")
endif()
file(COPY ${TARVONEL_HOST_ASIO_DIR}/asio ${TARVONEL_HOST_ASIO_DIR}/asio.hpp DESTINATION ${CMAKE_BINARY_DIR}/host-asio)
set(ASIO_INCLUDE_DIR ${CMAKE_BINARY_DIR}/host-asio CACHE PATH "Asio headers" FORCE)
