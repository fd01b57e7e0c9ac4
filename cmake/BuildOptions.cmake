set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_AUTOMOC ON)

# Programs and libraries lie in the build folder as they do below the installation prefix.
set(VELMO_PRIVATE_LIBDIR lib/velmo-crateon)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/${VELMO_PRIVATE_LIBDIR}")

# Headers are always named from the top of the tree, so an include shows which folder it reaches into.
include_directories("${PROJECT_SOURCE_DIR}")
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -Werror -fno-semantic-interposition)
add_compile_definitions(QT_MESSAGELOGCONTEXT)
add_link_options(LINKER:--as-needed)

set(VELMO_SANITIZERS "" CACHE STRING "Sanitizers to build with, as for -fsanitize")
if(VELMO_SANITIZERS)
    add_compile_options(-fsanitize=${VELMO_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VELMO_SANITIZERS})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE}")
endif()

# A release reads what strangers wrote, so it is hardened as Debian hardens its own packages. The preset sets the
# optimisation and the package is stripped, so those flags are left out, and the sources keep their full paths in the
# log.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT VELMO_SANITIZERS)
    foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND "${CMAKE_COMMAND}" -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
                "DEB_CFLAGS_MAINT_STRIP=-g -O2" "DEB_CXXFLAGS_MAINT_STRIP=-g -O2"
                dpkg-buildflags --get ${kind}
            OUTPUT_VARIABLE hardening_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY
        )
    endforeach()
    string(APPEND CMAKE_C_FLAGS " ${hardening_CPPFLAGS} ${hardening_CFLAGS}")
    string(APPEND CMAKE_CXX_FLAGS " ${hardening_CPPFLAGS} ${hardening_CXXFLAGS}")
    foreach(kind EXE SHARED MODULE)
        string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${hardening_LDFLAGS}")
    endforeach()
endif()
