#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Zintra::Server {

class SqliteStatement;

// One connection to a SQLite file. Failures throw StorageError with SQLite's message.
class SqliteDatabase {
public:
    explicit SqliteDatabase(const std::filesystem::path& file);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void Execute(const char* sql);
    [[nodiscard]] SqliteStatement Prepare(const char* sql);
    [[noreturn]] void Fail(const char* what) const;

private:
    sqlite3* db_ = nullptr;
};

// A prepared statement whose values are always bound, never spliced into the SQL text.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& database, sqlite3_stmt* statement);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement& operator=(SqliteStatement&&) = delete;

    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& BindNull(int index);

    // True while there is a row to read.
    [[nodiscard]] bool Step();
    void Run();
    void Reset();

    [[nodiscard]] std::string Text(int column) const;
    [[nodiscard]] std::optional<std::string> OptionalText(int column) const;
    [[nodiscard]] std::int64_t Integer(int column) const;
    [[nodiscard]] std::optional<std::int64_t> OptionalInteger(int column) const;

private:
    SqliteDatabase& database_;
    sqlite3_stmt* statement_;
};

} // namespace Zintra::Server
