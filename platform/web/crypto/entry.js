// The record cipher's primitives for the browser build, bundled into one script (<game>-crypto.js)
// that the page loads before the game. All synchronous, so the game's C++ can call them in place.
import { cbc } from '@noble/ciphers/aes.js';
import { sha1 } from '@noble/hashes/legacy.js';
import { pbkdf2 } from '@noble/hashes/pbkdf2.js';

globalThis.OrvexCrypto = {
  // PBKDF2 (RFC 2898) with HMAC-SHA1.
  pbkdf2Sha1(password, salt, iterations, length) {
    return pbkdf2(sha1, password, salt, { c: iterations, dkLen: length });
  },
  // AES-256-CBC over whole blocks, without padding: the output is as long as the input.
  aes256CbcEncrypt(key, iv, data) {
    return cbc(key, iv, { disablePadding: true }).encrypt(data);
  },
  aes256CbcDecrypt(key, iv, data) {
    return cbc(key, iv, { disablePadding: true }).decrypt(data);
  },
};
