# Finds LibreOffice's SDK (cppumaker, the UNO headers and libraries) and the office's type
# libraries. Sets LibreOfficeSdk_FOUND, LIBREOFFICE_CPPUMAKER, LIBREOFFICE_INCLUDE_DIR,
# LIBREOFFICE_TYPES_RDB, LIBREOFFICE_OFFAPI_RDB, LIBREOFFICE_PROGRAM_DIR and
# LIBREOFFICE_UNO_LIBRARIES.

set(_officeRoots /usr/lib/libreoffice /usr/local/lib/libreoffice /opt/libreoffice)

find_program(LIBREOFFICE_CPPUMAKER cppumaker PATHS ${_officeRoots} PATH_SUFFIXES sdk/bin)
find_path(LIBREOFFICE_INCLUDE_DIR cppuhelper/bootstrap.hxx
    PATHS /usr/include/libreoffice ${_officeRoots} PATH_SUFFIXES sdk/include)
find_path(LIBREOFFICE_PROGRAM_DIR soffice.bin PATHS ${_officeRoots} PATH_SUFFIXES program)
find_file(LIBREOFFICE_TYPES_RDB types.rdb PATHS ${LIBREOFFICE_PROGRAM_DIR} NO_DEFAULT_PATH)
find_file(LIBREOFFICE_OFFAPI_RDB offapi.rdb PATHS ${LIBREOFFICE_PROGRAM_DIR}/types NO_DEFAULT_PATH)

set(LIBREOFFICE_UNO_LIBRARIES)
foreach(_name uno_cppuhelpergcc3 uno_cppu uno_sal)
    find_library(LIBREOFFICE_LIB_${_name} NAMES ${_name} lib${_name}.so.3
        PATHS ${_officeRoots} PATH_SUFFIXES sdk/lib program)
    list(APPEND LIBREOFFICE_UNO_LIBRARIES ${LIBREOFFICE_LIB_${_name}})
endforeach()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(LibreOfficeSdk
    REQUIRED_VARS LIBREOFFICE_CPPUMAKER LIBREOFFICE_INCLUDE_DIR LIBREOFFICE_PROGRAM_DIR
                  LIBREOFFICE_TYPES_RDB LIBREOFFICE_OFFAPI_RDB LIBREOFFICE_LIB_uno_cppu
                  LIBREOFFICE_LIB_uno_cppuhelpergcc3 LIBREOFFICE_LIB_uno_sal)
