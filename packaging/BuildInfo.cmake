# BuildInfo.h: the version and the installed layout, known to the programs.
include(GNUInstallDirs)
file(RELATIVE_PATH TALVIRA_DATA_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/talvira)
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildInfo.h.in ${PROJECT_BINARY_DIR}/generated/BuildInfo.h
               @ONLY)
add_library(talvira_build_info INTERFACE)
target_include_directories(talvira_build_info INTERFACE ${PROJECT_BINARY_DIR}/generated)
