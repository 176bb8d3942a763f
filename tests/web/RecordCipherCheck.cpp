// The save's record cipher as the browser build runs it (engine/ crypto over the bundled @noble
// scripts), on the reference vectors of tests/data: prints one JSON line per case with what it
// computed; tests/web/record-cipher.test.js compares them with the vectors. Run under node with
// gravlo-crypto.js loaded first:  node tests/web/run-check.js RecordCipherCheck.js tests/data
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/Application.h"
#include "engine/Crypto.h"
#include "engine/Runtime.h"
#include "framework/storage/StorageCipher.h"
#include "framework/storage/StorageKeyTexts.h"

namespace {

using Orvex::Architecture::StorageSystem::StorageCipher;
using Orvex::Architecture::StorageSystem::StorageKeyTexts;

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return nlohmann::json::parse(in);
}

std::string Hex(const Engine::Crypto::Bytes& bytes) {
    std::string text;
    char digits[3];
    for (const std::uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

Engine::Crypto::Bytes FromHex(const std::string& hex) {
    Engine::Crypto::Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

void Emit(nlohmann::json line) {
    std::cout << line.dump() << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: RecordCipherCheck TEST-DATA-FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path data = argv[1];
        const nlohmann::json primitives = ReadJson(data / "crypto-vectors.json");
        for (const nlohmann::json& entry : primitives["pbkdf2"]) {
            const std::string password = entry["password"], salt = entry["salt"];
            Emit({{"kind", "pbkdf2"},
                  {"key", Hex(Engine::Crypto::Pbkdf2HmacSha1(Engine::Crypto::BytesOf(password),
                                                             Engine::Crypto::BytesOf(salt),
                                                             entry["iterations"], entry["length"]))}});
        }
        const nlohmann::json& aes = primitives["aes256cbc"];
        const Engine::Crypto::Bytes key = FromHex(aes["key"]);
        const std::string iv = aes["iv"];
        for (const nlohmann::json& entry : aes["cases"]) {
            std::string plain = entry["plain"];
            plain.append(entry["padding"].get<std::size_t>(), '\0');
            const Engine::Crypto::Bytes cipher = Engine::Crypto::Aes256CbcEncrypt(
                key, Engine::Crypto::BytesOf(iv), Engine::Crypto::BytesOf(plain));
            const Engine::Crypto::Bytes back =
                Engine::Crypto::Aes256CbcDecrypt(key, Engine::Crypto::BytesOf(iv), cipher);
            Emit({{"kind", "aes256cbc"},
                  {"cipher", Engine::Crypto::Base64Encode(cipher)},
                  {"roundTrip", std::string(back.begin(), back.end()) == plain}});
        }

        const nlohmann::json records = ReadJson(data / "storage-vectors.json");
        const std::filesystem::path keyTexts = data / records["keyTexts"].get<std::string>();
        for (const nlohmann::json& entry : records["cases"]) {
            // The key material is built once per run of the game; each device model is a new run.
            Engine::Runtime::Reset();
            StorageKeyTexts::UseFile(keyTexts);
            Engine::Application::SetDeviceModel(entry["deviceModel"]);
            Emit({{"kind", "record"},
                  {"stored", StorageCipher::Encrypt(entry["plain"].get<std::string>())},
                  {"plain", StorageCipher::Decrypt(entry["stored"].get<std::string>())}});
        }

        // Texts that are not records of this cipher come back unchanged, so a plain JSON record loads.
        for (const char* text : {"{\"id\":\"ADS_REPO\",\"version\":1,\"json\":\"{}\"}", "",
                                 "QQ==", "QR==", "ab=c", "AAAAAAAAAAAAAAAAAAAAAA=="}) {
            Emit({{"kind", "fallback"}, {"input", text}, {"output", StorageCipher::Decrypt(text)}});
        }
        // Base64 itself, strict as on the desktop.
        for (const char* text :
             {"", "QQ==", "QUI=", "QUJD", "QR==", "QUJ=", "Q===", "QQ=", "QQ=A", "QU JD", "QUJD\n"}) {
            const auto bytes = Engine::Crypto::Base64Decode(text);
            Emit({{"kind", "base64"},
                  {"input", text},
                  {"bytes", bytes ? nlohmann::json(Hex(*bytes)) : nlohmann::json()}});
        }
    } catch (const std::exception& error) {
        std::cerr << "RecordCipherCheck: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
