# Writes the service worker from its template: @FILES@ becomes the list of the
# site's files (as paths from the site's root) and @VERSION@ a digest of their
# contents. Run with -DSITE=folder "-DFILES=file;..." -DTEMPLATE=in -DOUTPUT=out.
set(names "")
set(digests "")
foreach(file ${FILES})
  file(RELATIVE_PATH name ${SITE} ${file})
  file(SHA256 ${file} digest)
  string(APPEND names "  \"./${name}\",\n")
  string(APPEND digests "${digest}")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 VERSION)
set(FILES "${names}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
