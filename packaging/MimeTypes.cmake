# The types of the extensions in resources/data/SupportArchiveType.txt.
set(archiveTypes
    application/gzip
    application/vnd.ms-cab-compressed
    application/vnd.rar
    application/x-7z-compressed
    application/x-archive
    application/x-bzip
    application/x-bzip-compressed-tar
    application/x-compress
    application/x-compressed-tar
    application/x-cpio
    application/x-cpio-compressed
    application/x-lha
    application/x-lz4
    application/x-lz4-compressed-tar
    application/x-lzip
    application/x-lzip-compressed-tar
    application/x-lzma
    application/x-lzma-compressed-tar
    application/x-tar
    application/x-tarz
    application/x-xar
    application/x-xz
    application/x-xz-compressed-tar
    application/x-zstd-compressed-tar
    application/zip
    application/zstd
)

# We open these too, but their own icons and thumbnails say more than ours would.
set(containerTypes
    application/vnd.comicbook+zip
    application/vnd.comicbook-rar
    application/vnd.debian.binary-package
    application/x-cb7
    application/x-cd-image
    application/x-java-archive
)

# Of our own, in volumes.xml: the later volumes of a set, which the shared database does not know.
set(volumeTypes
    application/x-velmo-7z-volume
    application/x-velmo-rar-volume
    application/x-velmo-zip-volume
)
