// The version block goes into the program file as a section of its own, as a resource compiler
// adds a version resource; the About box reads it back from the file.
asm(".pushsection " TORMIK_VERSION_SECTION ", \"a\", @progbits\n"
    ".incbin \"" TORMIK_VERSION_BLOCK_FILE "\"\n"
    ".popsection\n");
