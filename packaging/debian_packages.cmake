# The Debian packages, one for each part of the installation:
#   tolvaret          the programs, the word lists and what goes with them (the
#                     part of every install rule that names none)
#   libtolvaret1      the shared library
#   libtolvaret-dev   its headers, link name, CMake package and pkg-config file
#   python3-tolvaret  the Python module
# Each has its copyright file and changelog, and dependencies that dpkg-shlibdeps
# computes from its binaries: libtolvaret1 through the shlibs file its package
# carries, which the other packages' computation reads beside the built library.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs runtime development python)
set(CPACK_DEBIAN_PACKAGE_SOURCE tolvaret)
set(library_package libtolvaret${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME tolvaret)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${library_package})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libtolvaret-dev)
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-tolvaret)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)

# Each description's first line is its package's synopsis.
set(about "Tolvaret translates text between English and Lapine word by word, from a
plain-text word list for each direction.")
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION "translator between English and Lapine
${about}
.
This package has the desktop window, the command-line tool for batch
translation and for checking word list files, and the word lists.")
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "translator between English and Lapine - shared library
${about}
.
This package has the library that translates, for the programs that use it.")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "translator between English and Lapine - development files
${about}
.
This package has what building a C++ program with the library needs: its
headers, its CMake package and its pkg-config file.")
set(CPACK_DEBIAN_PYTHON_DESCRIPTION "translator between English and Lapine - Python 3 module
${about}
.
This package has the Python 3 module tolvaret, with its type stub.")

# Each package's copyright file and changelog; the programs' are installed with them.
foreach(component runtime development python)
  string(TOUPPER ${component} name)
  set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${name}_PACKAGE_NAME})
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${doc_dir} RENAME copyright
          COMPONENT ${component} EXCLUDE_FROM_ALL)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${doc_dir} COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

# The library's shlibs: a program linked with libtolvaret.so.MAJOR needs its package
# at this version or later. It stands in a package tree of its own beside a link to
# the built library, where dpkg-shlibdeps, told to look there, finds both.
set(library_tree ${CMAKE_CURRENT_BINARY_DIR}/libtolvaret-package)
get_target_property(library_dir tolvaret_library BINARY_DIR)
set(soname libtolvaret.so.${PROJECT_VERSION_MAJOR})
file(WRITE ${library_tree}/DEBIAN/shlibs "libtolvaret ${PROJECT_VERSION_MAJOR} ${library_package} (>= ${PROJECT_VERSION})\n")
file(CREATE_LINK ${library_dir}/${soname} ${library_tree}/${soname} SYMBOLIC)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${library_tree})
# Debian runs ldconfig from a trigger. CPack would write maintainer scripts that
# call it, as it does for any package whose dependencies it computes, so the
# library's package carries the trigger, and its dependencies are computed by
# dpkg-shlibdeps when cpack reads cpack_project.cmake.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${library_tree}/DEBIAN/shlibs ${CMAKE_CURRENT_BINARY_DIR}/triggers)
set(TOLVARET_LIBRARY_FILE ${library_tree}/${soname})
configure_file(cpack_project.cmake.in cpack_project.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack_project.cmake)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${library_package} (= ${PROJECT_VERSION})")
# The module is built for one version of Python, as Debian's own modules are.
string(REPLACE "." ";" python_version "${TOLVARET_PYTHON_VERSION}")
list(GET python_version 0 python_major)
list(GET python_version 1 python_minor)
math(EXPR python_next_minor "${python_minor} + 1")
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "python${python_major} (>= ${TOLVARET_PYTHON_VERSION}~), python${python_major} (<< ${python_major}.${python_next_minor})")
