#!/usr/bin/python3
"""An FTP server over TLS for the tests, on 127.0.0.1 and a port the system
picks, printed first as "PORT <n>"; then one line "CMD <command> <argument>"
per command received (the argument of PASS hidden). It runs until it is
terminated.

    ftpsserver.py certificates FOLDER
        writes a test authority (ca.crt) and, signed by it unless said,
        server certificates with their keys: valido (127.0.0.1 and
        localhost), expirado, outrohost (another host name only) and
        autoassinado (self-signed).
    ftpsserver.py serve --cert C --key K --mode implicit|explicit
                        --user U --password P [--direct-user D]
        D is let in at USER with 230, without a password.
"""
import argparse
import datetime
import ipaddress
import os
import sys


def certificates(folder):
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import ec
    from cryptography.x509.oid import NameOID

    now = datetime.datetime.now(datetime.timezone.utc)
    day = datetime.timedelta(days=1)

    def name(text):
        return x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, text)])

    def write(stem, key, cert):
        with open(os.path.join(folder, stem + ".key"), "wb") as f:
            f.write(key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                      serialization.NoEncryption()))
        with open(os.path.join(folder, stem + ".crt"), "wb") as f:
            f.write(cert.public_bytes(serialization.Encoding.PEM))

    ca_key = ec.generate_private_key(ec.SECP256R1())
    ca = (x509.CertificateBuilder().subject_name(name("Korva Test CA")).issuer_name(name("Korva Test CA"))
          .public_key(ca_key.public_key()).serial_number(x509.random_serial_number())
          .not_valid_before(now - day).not_valid_after(now + 30 * day)
          .add_extension(x509.BasicConstraints(ca=True, path_length=None), critical=True)
          .add_extension(x509.KeyUsage(digital_signature=True, content_commitment=False, key_encipherment=False,
                                       data_encipherment=False, key_agreement=False, key_cert_sign=True,
                                       crl_sign=True, encipher_only=False, decipher_only=False), critical=True)
          .sign(ca_key, hashes.SHA256()))
    write("ca", ca_key, ca)

    def server(stem, common, alt_names, before, after, self_signed=False):
        key = ec.generate_private_key(ec.SECP256R1())
        builder = (x509.CertificateBuilder().subject_name(name(common))
                   .issuer_name(name(common) if self_signed else ca.subject)
                   .public_key(key.public_key()).serial_number(x509.random_serial_number())
                   .not_valid_before(before).not_valid_after(after)
                   .add_extension(x509.SubjectAlternativeName(alt_names), critical=False))
        write(stem, key, builder.sign(key if self_signed else ca_key, hashes.SHA256()))

    local = [x509.IPAddress(ipaddress.ip_address("127.0.0.1")), x509.DNSName("localhost")]
    server("valido", "127.0.0.1", local, now - day, now + 30 * day)
    server("expirado", "127.0.0.1", local, now - 30 * day, now - day)
    server("outrohost", "ftp.outro.example", [x509.DNSName("ftp.outro.example")], now - day, now + 30 * day)
    server("autoassinado", "127.0.0.1", local, now - day, now + 30 * day, self_signed=True)


def serve(args):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler
    from pyftpdlib.servers import FTPServer
    import logging
    import tempfile

    logging.basicConfig(stream=sys.stderr, level=logging.WARNING)
    home = tempfile.mkdtemp(prefix="korva-ftps-")
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, home, perm="elr")

    class Handler(TLS_FTPHandler):
        tls_control_required = True
        tls_data_required = True
        auth_failed_timeout = 0
        certfile = args.cert
        keyfile = args.key

        def process_command(self, cmd, *rest, **kwargs):
            argument = "***" if cmd == "PASS" else (rest[0] if rest else "")
            print("CMD %s %s" % (cmd, argument), flush=True)
            super().process_command(cmd, *rest, **kwargs)

        def ftp_USER(self, line):
            if args.direct_user and line == args.direct_user and not self.authenticated:
                self.username = line
                self.handle_auth_success(home, "", "Login successful.")
                return
            super().ftp_USER(line)

    class ImplicitHandler(Handler):
        # TLS from the first byte; the greeting goes out once it is up.
        def handle(self):
            self.secure_connection(self.ssl_context)

        def handle_ssl_established(self):
            FTPHandler.handle(self)

    Handler.authorizer = authorizer
    server = FTPServer(("127.0.0.1", 0), ImplicitHandler if args.mode == "implicit" else Handler)
    print("PORT %d" % server.address[1], flush=True)
    server.serve_forever(handle_exit=True)


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="what", required=True)
    c = sub.add_parser("certificates")
    c.add_argument("folder")
    s = sub.add_parser("serve")
    s.add_argument("--cert", required=True)
    s.add_argument("--key", required=True)
    s.add_argument("--mode", choices=["implicit", "explicit"], required=True)
    s.add_argument("--user", required=True)
    s.add_argument("--password", required=True)
    s.add_argument("--direct-user", default="")
    args = parser.parse_args()
    if args.what == "certificates":
        certificates(args.folder)
    else:
        serve(args)


if __name__ == "__main__":
    main()
