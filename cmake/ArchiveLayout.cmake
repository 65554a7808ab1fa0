# Run by CPack on the .tar.gz's staging tree just before it builds the archive: a README at the
# top of the unpacked folder says what the folder needs to run (cmake/Install.cmake makes it).
file(COPY_FILE "${CPACK_GLOWCRATER_ARCHIVE_README}" "${CPACK_TEMPORARY_DIRECTORY}/README.txt")
