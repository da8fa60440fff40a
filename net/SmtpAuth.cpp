// Authentication of the SMTP session: PLAIN, LOGIN, CRAM-MD5, CRAM-SHA1 and NTLM, chosen by the
// owner or picked from what the server offers.
#include "net/SmtpProt.h"

#include "net/Base64.h"
#include "net/Md5.h"
#include "net/Ntlm.h"
#include "net/Sha1.h"
#include "platform/rtl/StringList.h"

#include <cstdio>

namespace smtp_auth_detail {

// HMAC-MD5 (RFC 2104): a key longer than the 64-byte block is replaced by its digest.
TMD5Digest HmacMd5(const std::string& Text, std::string Key) {
    // Key is passed by value, so it can be shortened and padded here without touching the caller's
    // password.
    if (Key.size() > 64) {
        const TMD5Digest digest = Md5OfString(Key);
        Key.assign(reinterpret_cast<const char*>(digest.data()), digest.size());
    }
    // Fills a short key, or the digest that replaced a long one, with zeros up to the block size
    // the pads need.
    Key.resize(64, '\0');
    std::string inner(64, '\0'), outer(64, '\0');
    for (int i = 0; i < 64; ++i) {
        inner[i] = static_cast<char>(Key[i] ^ 0x36);
        outer[i] = static_cast<char>(Key[i] ^ 0x5C);
    }
    const TMD5Digest innerDigest = Md5OfString(inner + Text);
    return Md5OfString(outer +
                       std::string(reinterpret_cast<const char*>(innerDigest.data()), innerDigest.size()));
}

// Two digits for each byte with a leading zero kept, so 10 gives "0a"; the buffer holds both and
// the terminator.
template <class Digest> std::string LowerHex(const Digest& D) {
    std::string text;
    char two[3];
    for (auto b : D) {
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned>(b));
        text += two;
    }
    return text;
}

// Methods in falling preference, as the automatic choice tries them.
const TSmtpAuthType Preference[] = {smtpAuthNtlm, smtpAuthCramMD5, smtpAuthCramSha1, smtpAuthLogin,
                                    smtpAuthPlain};
// Entry i names the method in Preference[i]. A change must be made in both tables and in the limit
// of 5 that Auth and AuthFailed use.
const char* const PreferenceNames[] = {"NTLM", "CRAM-MD5", "CRAM-SHA1", "LOGIN", "PLAIN"};

} // namespace smtp_auth_detail

// Refuses what can be refused without asking the server, then chooses FAuthMethod and starts the
// exchange. A missing connection throws, while the later refusals end the request with result 500.
void TCustomSmtpClient::Auth() {
    CheckReady();
    if (!FConnected) throw SmtpException("SMTP component not connected");
    // Inside a compound request the type and step belong to the surrounding request and must not
    // be overwritten.
    if (!FInCompound) {
        FRequestType = smtpAuth;
        FCurrentStep = stNone;
    }
    FRequestDoneFlag = false;
    if (!FESmtpSupported) {
        FLastResponse = "500 ESMTP not supported.";
        SetErrorMessage();
        TriggerRequestDone(500);
        return;
    }
    if (AuthType == smtpAuthNone) {
        FLastResponse = "500 No Authentication Type Selected.";
        SetErrorMessage();
        TriggerRequestDone(500);
        return;
    }
    // A server that offers STARTTLS offers to take the password over a secure connection, which this
    // client does not make: the password is not sent in clear there, even where the server would take it
    // so (mechanisms offered before the secure connection), since anyone on the way could read it.
    if (FStartTlsOffered) {
        // This stands before the choice of method, so it applies to every AuthType that gets this
        // far, the automatic choice included.
        FLastResponse = "500 The server offers a secure connection (STARTTLS) for signing in, which this "
                        "client does not make: the password is not sent in clear.";
        FStatusCode = 500;
        FErrorMessage = FLastResponse;
        TriggerRequestDone(500);
        return;
    }
    // The method in use is kept apart from AuthType, so AuthFailed can move on to another method
    // and still see that the choice was automatic.
    FAuthMethod = AuthType;
    if (AuthType == smtpAuthAutoSelect) {
        // CRAM-MD5 stays when none of the names is in the server's list. Otherwise the first match
        // wins: a server offering PLAIN and LOGIN gets LOGIN.
        FAuthMethod = smtpAuthCramMD5;
        for (int i = 0; i < 5; ++i)
            if (FAuthTypesSupported->IndexOf(smtp_auth_detail::PreferenceNames[i]) >= 0) {
                FAuthMethod = smtp_auth_detail::Preference[i];
                break;
            }
    }
    AuthStartMethod();
}

// Sends the first command of FAuthMethod; the handlers passed along carry the exchange on from
// answer to answer. AuthFailed calls it again for the next method, so it must not depend on
// anything left from an earlier attempt.
void TCustomSmtpClient::AuthStartMethod() {
    // Handler for the last answer of an exchange: a nonzero FRequestResult goes to AuthFailed,
    // anything else completes the request.
    auto finish = [this] {
        if (FRequestResult != 0)
            AuthFailed();
        else
            TriggerRequestDone(0);
    };
    // The next command of an exchange, sent once the server answered 334.
    auto then = [this](std::function<void()> Step) {
        // The handler can run after this function has returned, so it holds its own copy of Step
        // instead of a reference.
        return [this, Step] {
            if (FRequestResult != 0) {
                AuthFailed();
                return;
            }
            StateChange(smtpInternalReady);
            Step();
        };
    };
    // Takes the text after the code and blank of the answer: "334 abcd" gives "abcd". On false the
    // request has already been ended with 500, so the caller must only return.
    auto challenge = [this](const char* Prefix, std::string& Out) {
        if (FLastResponse.size() <= 4) {
            FLastResponse = Prefix + FLastResponse;
            SetErrorMessage();
            FRequestDoneFlag = false;
            TriggerRequestDone(500);
            return false;
        }
        Out = FLastResponse.substr(4);
        return true;
    };
    StateChange(smtpInternalReady);
    switch (FAuthMethod) {
    case smtpAuthPlain:
        // The NUL in front leaves the first of the three fields empty. It is built with a count
        // because a plain "\0" literal would be taken as an empty string.
        ExecAsync(smtpAuth, "AUTH PLAIN " + Base64Encode(std::string(1, '\0') + Username + '\0' + Password),
                  {235}, finish);
        break;
    case smtpAuthLogin:
        // Two 334 answers are needed, the first followed by the user name and the second by the
        // password; 235 then ends the exchange.
        ExecAsync(smtpAuth, "AUTH LOGIN", {334}, then([this, then, finish] {
                      ExecAsync(smtpAuth, Base64Encode(Username), {334}, then([this, finish] {
                                    ExecAsync(smtpAuth, Base64Encode(Password), {235}, finish);
                                }));
                  }));
        break;
    case smtpAuthCramMD5:
    case smtpAuthCramSha1: {
        // Copied into the handler, so the answer is treated according to the command that was
        // sent.
        const bool md5 = FAuthMethod == smtpAuthCramMD5;
        ExecAsync(
            smtpAuth, md5 ? "AUTH CRAM-MD5" : "AUTH CRAM-SHA1", {334}, then([this, md5, challenge, finish] {
                std::string text;
                if (!challenge(md5 ? "500 Malformed MD5 Challege: " : "500 Malformed SHA1 Challege: ", text))
                    return;
                // The HMAC runs over the decoded challenge, with the password as the key. What
                // goes back is the user name, a blank and the digest in hexadecimal, encoded as
                // one text.
                const std::string decoded = Base64Decode(text);
                std::string hex;
                if (md5) {
                    hex = smtp_auth_detail::LowerHex(smtp_auth_detail::HmacMd5(decoded, Password));
                } else {
                    hex = smtp_auth_detail::LowerHex(
                        HmacSha1(decoded.data(), decoded.size(), Password.data(), Password.size()));
                }
                ExecAsync(smtpAuth, Base64Encode(Username + " " + hex), {235}, finish);
            }));
        break;
    }
    case smtpAuthNtlm:
        // The first message travels with the command itself, so one 334 answer is enough. Its text
        // goes to NtlmParseChallenge still encoded, unlike the CRAM challenge.
        ExecAsync(smtpAuth, "AUTH NTLM " + NtlmNegotiateMessage("", ""), {334},
                  then([this, challenge, finish] {
                      std::string text;
                      if (!challenge("500 Malformed NtlmMsg2: ", text)) return;
                      const TNTLM_Msg2_Info info = NtlmParseChallenge(text);
                      ExecAsync(smtpAuth, NtlmAuthenticateMessage("", "", Username, Password, info.Challenge),
                                {235}, finish);
                  }));
        break;
    default:
        FLastResponse = "500 No Authentication Type Selected.";
        SetErrorMessage();
        TriggerRequestDone(500);
        break;
    }
}

// Ends the request after a refused exchange or, with the automatic choice, goes on to the next
// method in Preference.
void TCustomSmtpClient::AuthFailed() {
    const WORD result = static_cast<WORD>(FRequestResult);
    if (AuthType == smtpAuthAutoSelect) {
        int at = 0;
        while (at < 5 && smtp_auth_detail::Preference[at] != FAuthMethod)
            ++at;
        // 504 refuses the method and not the credentials, so only then is another one worth
        // trying: after NTLM comes CRAM-MD5, and after PLAIN, at index 4, nothing is left.
        if (FStatusCode == 504 && at + 1 < 5) {
            FAuthMethod = smtp_auth_detail::Preference[at + 1];
            // The refusal of this method must not remain as the error of a request that may still
            // succeed.
            FErrorMessage.clear();
            AuthStartMethod();
            return;
        }
        FErrorMessage = "500 Authentication Type could not be determined.";
    }
    FRequestDoneFlag = false;
    TriggerRequestDone(result);
}
