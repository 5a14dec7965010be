#pragma once

#include <string>

class Database;
class TextCatalog;

// Adds the tables and rows of one .tbl file, which docs/content.md describes. A mistake throws a ContentError.
void ReadTableFile(const std::string& file, const TextCatalog& texts, Database& database);
// Every .tbl file of a folder, in alphabetical order.
void ReadTableFolder(const std::string& folder, const TextCatalog& texts, Database& database);
