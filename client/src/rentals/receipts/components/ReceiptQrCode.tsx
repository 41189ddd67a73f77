import QRCode from 'qrcode';
import { useEffect, useState } from 'react';

/** A black QR code of `data`, `size` pixels square. */
export function ReceiptQrCode({ data, size }: { data: string; size: number }) {
  const [image, setImage] = useState<string>();
  useEffect(() => {
    let current = true;
    QRCode.toDataURL(data, { margin: 0, width: size * 2, color: { dark: '#000000', light: '#ffffff' } })
      .then((url) => current && setImage(url))
      .catch(() => current && setImage(undefined));
    return () => { current = false; };
  }, [data, size]);
  return <div style={{ width: size, height: size, margin: '4px auto' }}>{image && <img src={image} alt={data} width={size} height={size} />}</div>;
}
