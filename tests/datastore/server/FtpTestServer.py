# An FTP server on 127.0.0.1 for the fetch tests. Prints its port, then serves until killed.
# Arguments: root folder, user, password, control folder. While the control folder holds a file
# "drop", every download closes the connection. With "--no-mlsd" the server lists by NLST only.
# With "--tls" the server offers TLS with a self-signed certificate made in the control folder.
# A file "plain-login" in the control folder tells that a client sent its user name without TLS.
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer

root, user, password, control = sys.argv[1:5]
no_mlsd = "--no-mlsd" in sys.argv[5:]
tls = "--tls" in sys.argv[5:]


def self_signed_certificate(path):
    from OpenSSL import crypto

    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(1)
    cert.gmtime_adj_notBefore(0)
    cert.gmtime_adj_notAfter(3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.sign(key, "sha256")
    with open(path, "wb") as out:
        out.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
        out.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))


class Handler(TLS_FTPHandler if tls else FTPHandler):
    def ftp_USER(self, line):
        if not (tls and self._ssl_established):
            open(os.path.join(control, "plain-login"), "w").close()
        return super().ftp_USER(line)

    def ftp_RETR(self, file):
        if os.path.exists(os.path.join(control, "drop")):
            self.close()
            return
        return super().ftp_RETR(file)


if no_mlsd:
    Handler.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k != "MLSD"}

if tls:
    Handler.certfile = os.path.join(control, "server.pem")
    self_signed_certificate(Handler.certfile)

authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
Handler.authorizer = authorizer
Handler.auth_failed_timeout = 0.1
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
server.serve_forever()
