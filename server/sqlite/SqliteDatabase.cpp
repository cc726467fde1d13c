/*
 * Wraps SQLite's C calls in objects that release their own handles and turn error codes into
 * StorageError. A database hands out statements, which are bound, then stepped and read row by
 * row, or run to the end. A statement keeps a reference to its database for error messages, so it
 * must be destroyed first.
 */
#include "server/sqlite/SqliteDatabase.h"

#include "server/core/Storage.h"

#include <sqlite3.h>

namespace Zintra::Server {

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
    // FULLMUTEX makes SQLite serialize calls on this connection, so threads may share it.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the message and must be closed.
        // The message is copied before the close frees it.
        const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw StorageError("cannot open " + file.string() + ": " + message);
    }
    // A lock held by another connection is retried for up to 5000 ms before the call fails as
    // busy.
    sqlite3_busy_timeout(db_, 5000);
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(db_);
}

void SqliteDatabase::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : "unknown error";
        sqlite3_free(error);
        throw StorageError("database: " + message);
    }
}

SqliteStatement SqliteDatabase::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        Fail("prepare");
    }
    return SqliteStatement(*this, statement);
}

void SqliteDatabase::Fail(const char* what) const {
    throw StorageError(std::string("database ") + what + ": " + sqlite3_errmsg(db_));
}

SqliteStatement::SqliteStatement(SqliteDatabase& database, sqlite3_stmt* statement)
    : database_(database), statement_(statement) {}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : database_(other.database_), statement_(other.statement_) {
    // Finalizing null does nothing, so only the new owner releases the statement.
    other.statement_ = nullptr;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before the statement runs.
    // Parameter indexes start at 1, while the column readers below count from 0.
    if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        database_.Fail("bind");
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) {
        database_.Fail("bind");
    }
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK) {
        database_.Fail("bind");
    }
    return *this;
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result != SQLITE_DONE) {
        // The failed statement is reset so that it does not stay active while the exception
        // travels up.
        sqlite3_reset(statement_);
        database_.Fail("step");
    }
    return false;
}

void SqliteStatement::Run() {
    while (Step()) {
    }
    Reset();
}

void SqliteStatement::Reset() {
    // A reset alone keeps the bound values; clearing them makes parameters NULL until they are
    // bound again.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

std::string SqliteStatement::Text(int column) const {
    // The byte count, not a terminator, sets the length, so text with embedded zero bytes
    // survives. A NULL column reads as an empty string; OptionalText tells the two apart.
    const auto* text = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(size));
}

std::optional<std::string> SqliteStatement::OptionalText(int column) const {
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL) {
        return std::nullopt;
    }
    return Text(column);
}

std::int64_t SqliteStatement::Integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::optional<std::int64_t> SqliteStatement::OptionalInteger(int column) const {
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL) {
        return std::nullopt;
    }
    return Integer(column);
}

} // namespace Zintra::Server
