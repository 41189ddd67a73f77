import { useEffect, useRef } from 'react';

declare global {
  interface Window {
    turnstile?: {
      render(element: HTMLElement, options: { sitekey: string; callback(token: string): void; 'expired-callback'(): void }): string;
      remove(id: string): void;
    };
  }
}

const SCRIPT_URL = 'https://challenges.cloudflare.com/turnstile/v0/api.js?render=explicit';
let loading: Promise<void> | null = null;

function loadScript(): Promise<void> {
  loading ??= new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = SCRIPT_URL;
    script.async = true;
    script.onload = () => resolve();
    script.onerror = () => reject(new Error('bot check unavailable'));
    document.head.appendChild(script);
  });
  return loading;
}

/** The bot-check widget; `generation` renders it afresh. */
export function Turnstile({ siteKey, generation, onToken }: { siteKey: string; generation: number; onToken(token: string): void }) {
  const box = useRef<HTMLDivElement>(null);
  useEffect(() => {
    let widget: string | undefined;
    let cancelled = false;
    loadScript()
      .then(() => {
        if (cancelled || !box.current || !window.turnstile) return;
        widget = window.turnstile.render(box.current, {
          sitekey: siteKey,
          callback: onToken,
          'expired-callback': () => onToken(''),
        });
      })
      .catch(() => undefined);
    return () => {
      cancelled = true;
      if (widget) window.turnstile?.remove(widget);
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [siteKey, generation]);
  return <div ref={box} className="turnstile" />;
}
