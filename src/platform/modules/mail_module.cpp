// The mail module: one message handed to an SMTP server with libcurl.
#include "platform/modules/mail_module.h"

#include "platform/modules/module_entry.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace pw {

namespace {

// curl_easy_init would do this on its own if needed, but call_once keeps two threads from doing it
// at the same time.
void GlobalInit() {
    // The library's one initialisation in this process, not program state.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};

// userp is Send's tlsData. TLS data in either direction sets it and nothing clears it; libcurl
// expects 0 back.
int WatchTls(CURL*, curl_infotype type, char*, size_t, void* userp) {
    if (type == CURLINFO_SSL_DATA_OUT || type == CURLINFO_SSL_DATA_IN) {
        *static_cast<bool*>(userp) = true;
    }
    return 0;
}

class Mail final : public MailModule {
public:
    // Each call uses a handle of its own, so no option or login carries over from one message to
    // the next.
    MailSent Send(const MailDelivery& mail) const override {
        MailSent result;
        GlobalInit();
        std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
        if (!curl) {
            result.status = MailSent::Status::NotStarted;
            return result;
        }
        CURL* c = curl.get();
        // Starts empty, so that after a failure an empty text means libcurl gave no details.
        char error[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(c, CURLOPT_URL, mail.url.constData());
        // Keeps libcurl from using signals for its timeouts, which would disturb the program's
        // other threads.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
        curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, 30L);
        // Caps the whole transfer, connecting included: a large attachment on a slow line fails
        // after 300 seconds even while the server keeps answering.
        curl_easy_setopt(c, CURLOPT_TIMEOUT, 300L);
        // A login goes over TLS only: no fallback to plain text when the server does not
        // offer STARTTLS.
        const bool tlsRequired = mail.implicitTls || mail.requireTls || !mail.user.isEmpty();
        // With no user and both flags false this is TRY; a user name alone makes it ALL.
        curl_easy_setopt(
            c, CURLOPT_USE_SSL,
            tlsRequired ? static_cast<long>(CURLUSESSL_ALL) : static_cast<long>(CURLUSESSL_TRY));
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        // 2 asks that the certificate carry the server's host name. The checks hold under TRY too:
        // a bad certificate after STARTTLS fails the send instead of going on in plain text.
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!mail.caFile.isEmpty()) {
            curl_easy_setopt(c, CURLOPT_CAINFO, mail.caFile.constData());
        }
        if (!mail.user.isEmpty()) {
            curl_easy_setopt(c, CURLOPT_USERNAME, mail.user.constData());
            curl_easy_setopt(c, CURLOPT_PASSWORD, mail.password.constData());
        }
        curl_easy_setopt(c, CURLOPT_MAIL_FROM, mail.mailFrom.constData());
        std::unique_ptr<curl_slist, SlistDeleter> rcpt;
        for (const QByteArray& r : mail.recipients) {
            // Append returns the head of the list it extends; release first, or reset would free
            // that same list.
            rcpt.reset(curl_slist_append(rcpt.release(), r.constData()));
        }
        // libcurl keeps the pointer, not a copy, so the list has to live until the transfer ends;
        // the same goes for headers and mime.
        curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
        std::unique_ptr<curl_slist, SlistDeleter> headers;
        for (const QByteArray& line : mail.headers) {
            headers.reset(curl_slist_append(headers.release(), line.constData()));
        }
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

        std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(c));
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_data(part, mail.text.constData(), static_cast<size_t>(mail.text.size()));
        curl_mime_type(part, "text/plain; charset=UTF-8");
        curl_mime_encoder(part, "quoted-printable");
        if (!mail.attachment.isEmpty()) {
            curl_mimepart* attached = curl_mime_addpart(mime.get());
            // An unreadable file is noticed here, before any connection is made, so the server
            // never sees half a message.
            if (curl_mime_filedata(attached, mail.attachment.constData()) != CURLE_OK) {
                result.status = MailSent::Status::AttachmentUnreadable;
                return result;
            }
            curl_mime_encoder(attached, "base64");
        }
        curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

        // Whether the session ran over TLS: the protocol's data then went through the TLS
        // layer. (The debug callback also keeps libcurl's own trace off the terminal.)
        bool tlsData = false;
        curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &WatchTls);
        curl_easy_setopt(c, CURLOPT_DEBUGDATA, &tlsData);
        curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
        const CURLcode code = curl_easy_perform(c);
        // Set before the outcome is looked at, so a failed send also tells whether TLS was
        // reached.
        result.encrypted = tlsData;
        if (code == CURLE_OK) {
            result.status = MailSent::Status::Sent;
        } else {
            // CURLE_USE_SSL_FAILED is what ALL gives when the server will not turn to TLS.
            result.status =
                code == CURLE_USE_SSL_FAILED ? MailSent::Status::NoTls : MailSent::Status::Failed;
            result.error = error[0] != '\0' ? QString::fromUtf8(error)
                                            : QString::fromUtf8(curl_easy_strerror(code));
        }
        return result;
    }
};

}  // namespace

}  // namespace pw

// The first argument becomes part of the symbol pw_mail_module and has to match kModuleName, from
// which the loader builds the name it looks up.
PW_MODULE_ENTRY(mail, pw::MailModule, pw::Mail)
