# Writes, beside the class archive, its size and checksum, and what the VM holds it against: the class path, and the
# size and time of each of its jars. The launcher so tells a damaged or foreign archive before the VM maps it.
file(SIZE ${archive} size)
file(SHA256 ${archive} archive_sum)
set(lines "${size} ${archive_sum}\n${class_path}\n")
string(REPLACE ":" ";" jars "${class_path}")
foreach(jar IN LISTS jars)
    file(SIZE ${jar} jar_size)
    file(TIMESTAMP ${jar} jar_time "%s" UTC)
    string(APPEND lines "${jar_size} ${jar_time}\n")
endforeach()
file(WRITE ${archive}.sum.new "${lines}")
file(RENAME ${archive}.sum.new ${archive}.sum)
