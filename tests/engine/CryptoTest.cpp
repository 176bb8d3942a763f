/*
 * Checks the key derivation, AES-256-CBC and Base64 functions of Engine::Crypto against known
 * answers. The PBKDF2 and AES tests parse a JSON vector file from the source tree and turn its
 * hex, text and Base64 fields into Bytes before comparing. The remaining tests carry their inputs
 * inline, and no state passes from one test to another.
 */
#include "engine/Crypto.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using Engine::Crypto::Bytes;
using Engine::Crypto::BytesOf;

// EXPECT_TRUE does not stop the function: with a missing file the path is reported first, then
// parse throws on the empty stream and fails the calling test.
nlohmann::json Vectors() {
    const std::string path = std::string(GRAVLO_SOURCE_DIR) + "/tests/data/crypto-vectors.json";
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    return nlohmann::json::parse(file);
}

Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    // Reads two digits per byte, so "0aff" gives 0x0a and 0xff. Testing i + 1 against the size
    // drops an odd last digit and avoids the unsigned wrap that size() - 1 would have on an empty
    // string.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

Bytes CopyOf(std::string_view text) {
    const auto bytes = BytesOf(text);
    return {bytes.begin(), bytes.end()};
}

TEST(Crypto, Pbkdf2MatchesReferenceVectors) {
    const nlohmann::json vectors = Vectors();
    for (const auto& vector : vectors["pbkdf2"]) {
        // The temporary strings live until the end of this full expression, so they outlast the
        // call that reads them.
        const Bytes key = Engine::Crypto::Pbkdf2HmacSha1(
            BytesOf(vector["password"].get<std::string>()), BytesOf(vector["salt"].get<std::string>()),
            vector["iterations"].get<int>(), vector["length"].get<std::size_t>());
        EXPECT_EQ(key, FromHex(vector["key"].get<std::string>())) << vector.dump();
    }
}

TEST(Crypto, AesCbcMatchesTheOpensslCommandLine) {
    // Copies the object out of the temporary document, since a reference into it would dangle
    // after this statement.
    const nlohmann::json aes = Vectors()["aes256cbc"];
    const Bytes key = FromHex(aes["key"].get<std::string>());
    const Bytes iv = CopyOf(aes["iv"].get<std::string>());
    for (const auto& sample : aes["cases"]) {
        Bytes plain = CopyOf(sample["plain"].get<std::string>());
        // The cipher takes whole 16-byte blocks and adds no padding itself, so zero bytes fill the
        // text up: 13 bytes of text would need a padding of 3.
        plain.resize(plain.size() + sample["padding"].get<std::size_t>(), 0);
        const std::optional<Bytes> expected =
            Engine::Crypto::Base64Decode(sample["cipher"].get<std::string>());
        // An assertion that stops the test, because the lines below dereference the optional.
        ASSERT_TRUE(expected);

        EXPECT_EQ(Engine::Crypto::Aes256CbcEncrypt(key, iv, plain), *expected) << sample.dump();
        // Decryption keeps the padding bytes: it is as long as the cipher text.
        EXPECT_EQ(Engine::Crypto::Aes256CbcDecrypt(key, iv, *expected), plain) << sample.dump();
    }
}

// The sizes sit one byte either side of a block (17 and 15). A 16-byte key would suit AES-128 but
// not AES-256, and an 8-byte IV is half a block. Empty input is zero whole blocks, so it gives
// empty output and no error.
TEST(Crypto, AesRefusesPartialBlocksAndWrongKeyOrIvSizes) {
    const Bytes key(32, 7);
    const Bytes iv(16, 9);
    EXPECT_THROW(Engine::Crypto::Aes256CbcEncrypt(key, iv, Bytes(17)), Engine::CryptoError);
    EXPECT_THROW(Engine::Crypto::Aes256CbcDecrypt(key, iv, Bytes(15)), Engine::CryptoError);
    EXPECT_THROW(Engine::Crypto::Aes256CbcEncrypt(Bytes(16), iv, Bytes(16)), Engine::CryptoError);
    EXPECT_THROW(Engine::Crypto::Aes256CbcDecrypt(key, Bytes(8), Bytes(16)), Engine::CryptoError);
    EXPECT_TRUE(Engine::Crypto::Aes256CbcEncrypt(key, iv, Bytes()).empty());
}

TEST(Crypto, Base64RoundTripsTheRfc4648Examples) {
    // Lengths 0 to 6 pass through each remainder modulo 3: one byte left over ends in "==", two
    // end in "=", none needs no padding.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Engine::Crypto::Base64Encode(BytesOf(plain)), encoded);
        EXPECT_EQ(Engine::Crypto::Base64Decode(encoded), CopyOf(plain)) << encoded;
    }
    // Covers every byte value, and at 344 encoded characters is long enough to show that the
    // encoder does not wrap lines.
    const Bytes allBytes = [] {
        Bytes bytes;
        for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
        return bytes;
    }();
    const std::string encoded = Engine::Crypto::Base64Encode(allBytes);
    EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(Engine::Crypto::Base64Decode(encoded), allBytes);
}

TEST(Crypto, Base64DecodeRefusesAnythingElse) {
    // "Zh==" differs from "Zg==" in bits that no output byte holds; accepting it would give "f"
    // two encodings. The last case states its length so that the NUL counts as the fourth
    // character and the length check alone cannot refuse it.
    const std::string_view cases[] = {
        "Zg",          // length not a multiple of 4
        "Zg=",         // padding cut short
        "Zm9v\n",      // line break
        "Zm 9v",       // white space
        "Zm9-",        // URL-safe alphabet
        "Z===",        // too much padding
        "Zg=a",        // '=' before the end
        "=Zm9",        // '=' at the start
        "Zm==Zm9v",    // padding in the middle
        "Zh==",        // set bits after the last byte
        "{\"id\":1}",  // plain JSON
        std::string_view("Zm9\0", 4),
    };
    for (const std::string_view text : cases) {
        EXPECT_FALSE(Engine::Crypto::Base64Decode(text)) << text;
    }
}

}  // namespace
