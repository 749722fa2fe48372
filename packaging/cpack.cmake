# A Debian package of the installed layout: `cpack -G DEB` in the build folder writes
# inkwright_<version>_<arch>.deb. dpkg-shlibdeps (from dpkg-dev) reads the programs' shared
# libraries and declares the packages that hold them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME inkwright)
set(CPACK_PACKAGE_VENDOR Halvorine)
set(CPACK_PACKAGE_CONTACT "Inkwright developers <${INKWRIGHT_SUPPORT_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "copies documents under names made from their first words")
set(CPACK_PACKAGE_DESCRIPTION
    "Inkwright gives many word-processor documents new file names made from
words found inside them: the first words of the body, of the first section's
header or footer, of page 2, of the last page or of any page. It writes a
byte-for-byte copy of each document under the new name and never changes,
moves or deletes the original. It reads Word 2007 and later, Word 97-2003,
OpenDocument text, PDF and plain text documents.
This package holds the window program inkwright and the command
inkwright-rename.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${INKWRIGHT_VENDOR_PAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The automatic reader hands LibreOffice the documents that the built-in readers cannot read.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-writer-nogui | libreoffice-writer")
# Metric twins of the fonts Word documents name most, so that the office lays their pages out as
# Word did.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-crosextra-carlito, fonts-crosextra-caladea")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
