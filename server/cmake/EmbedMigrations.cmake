# Compiles server/migrations/NNNN_name.sql into a C++ table (cmake -P script).
# Inputs: MIGRATIONS_DIR, OUTPUT.
file(GLOB files "${MIGRATIONS_DIR}/[0-9][0-9][0-9][0-9]_*.sql")
list(SORT files)
set(body "")
foreach(f IN LISTS files)
  get_filename_component(name "${f}" NAME_WE)
  string(SUBSTRING "${name}" 0 4 version)
  math(EXPR version "${version}")
  file(READ "${f}" sql)
  string(APPEND body "        {${version}, \"${name}\", R\"tovu_sql(${sql})tovu_sql\"},\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "// Generated from server/migrations; do not edit.
#include \"db/Migrator.h\"

namespace tovu::db {

const std::vector<Migration>& embeddedMigrations() {
    static const std::vector<Migration> all = {
${body}    };
    return all;
}

}  // namespace tovu::db
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
